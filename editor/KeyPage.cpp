/*
 * The page writes an answer key into a memo that it is given, one line per variant. AddGroup turns
 * the ticked positions into a group, appends it to `KeyLine` and puts that whole line into the
 * memo at `KeyLineIndex`. BeginKey starts from an empty memo, ContinueKey goes on behind the lines
 * already there, and StartNewLine moves to the next line.
 */
#include "editor/KeyPage.h"

#include "controls/ChkList.h"
#include "desktop/Layout.h"
#include "desktop/Widgets.h"

#include <QTextBlock>
#include <algorithm>

namespace editor {
namespace {

constexpr int KeyBarHeight = 141;

TCheckListBox* OptionList(const char* name, const QFont& font)
{
    auto* list = Named<TCheckListBox>(name);
    list->setFont(font);
    list->SetIntegralHeight(false); // it fills the page
    return list;
}

} // namespace

TKeyPage::TKeyPage(TContext& context, const QFont& memoFont, QPlainTextEdit* keyMemo)
    : Dialogs(context.Dialogs), KeyMemo(keyMemo), MemoPanel(Panel(Column({}))),
      NewLineButton(Button("NewBut", u"Новый ответ"_s, u"Начать новый вариант ответа"_s)),
      ClearButton(Button("ClrBtn", u"Очистить"_s, u"Начать новый вариант ответа"_s)),
      FirstList(OptionList("CheckListBox1", memoFont)), SecondList(OptionList("CheckListBox2", memoFont))
{
    auto* add = Bold(Button("SetBtn", u"Добавить"_s, u"Зарегистрировать новый вариант/соответствие"_s));
    NewLineButton->setEnabled(false);
    MemoPanel->setObjectName("Panel8");
    QWidget* keyBar = Panel(Column({Row({add, NewLineButton, ClearButton, Stretch}), Grow(MemoPanel)}));
    keyBar->setObjectName("Panel6");
    keyBar->setFixedHeight(KeyBarHeight);
    setLayout(Column({keyBar, Grow(Row({Grow(FirstList), Grow(SecondList)}))}));

    context.Guard.Connect(add, &QPushButton::clicked, this, &TKeyPage::AddGroup);
    context.Guard.Connect(NewLineButton, &QPushButton::clicked, this, &TKeyPage::StartNewLine);
    context.Guard.Connect(ClearButton, &QPushButton::clicked, this, &TKeyPage::ClearKey);
}

void TKeyPage::BeginKey(QuestionKind kind)
{
    // The kind also decides in AddGroup whether a group pairs the ticks of both lists or takes
    // those of the first alone.
    Matching = kind == QuestionKind::Matching;
    SecondList->setVisible(Matching);
    // Adding the memo to this layout takes it from the parent it had. Qt hides a widget that
    // changes its parent, hence the call to show.
    MemoPanel->layout()->addWidget(KeyMemo);
    KeyMemo->show();
    setTabOrder(ClearButton, KeyMemo);
    ClearKey();
}

void TKeyPage::ContinueKey()
{
    KeyLine.clear();
    // With two lines in the memo the index becomes 2, one past the last, so the next group is
    // appended as a third line.
    KeyLineIndex = MemoLines(KeyMemo).size();
    NewLineButton->setEnabled(false);
}

void TKeyPage::ListOptions(const TQuestion& question)
{
    FirstList->SetPlainItems(question.WrongLines);
    SecondList->SetPlainItems(question.FeedbackLines);
}

void TKeyPage::AddGroup()
{
    const QList<int> ticked = FirstList->CheckedPositions();
    const QString group = Matching ? AnswerKeyLine::MatchingGroup(ticked, SecondList->CheckedPositions())
                                   : AnswerKeyLine::ChoiceGroup(ticked);
    // A longer key could never be answered: the player refuses such an answer.
    if (KeyLine.size() + group.size() > AnswerKeyLine::MaxLength) {
        Dialogs.Warn(u"Строка ответа не может быть\rдлиннее %1 символов"_s.arg(AnswerKeyLine::MaxLength));
        return;
    }
    // Reached only after the length check, so a refused group leaves the line as it was.
    KeyLine += group;

    QStringList lines = MemoLines(KeyMemo);
    // The memo may hold fewer lines than when the index was set. With index 3 and two lines left,
    // the index becomes 2 and the line is appended instead of written out of range.
    KeyLineIndex = std::min(KeyLineIndex, lines.size());
    if (KeyLineIndex == lines.size())
        lines << KeyLine;
    else
        lines[KeyLineIndex] = KeyLine;
    SetMemoLines(KeyMemo, lines);
    KeyMemo->setTextCursor(QTextCursor(KeyMemo->document()->findBlockByNumber(static_cast<int>(KeyLineIndex))));
    NewLineButton->setEnabled(true);
}

void TKeyPage::StartNewLine()
{
    SetMemoLines(KeyMemo, MemoLines(KeyMemo) << QString());
    KeyMemo->moveCursor(QTextCursor::End);
    ++KeyLineIndex;
    KeyLine.clear();
    NewLineButton->setEnabled(false);
}

void TKeyPage::ClearKey()
{
    KeyLine.clear();
    KeyLineIndex = 0;
    KeyMemo->clear();
}

} // namespace editor
