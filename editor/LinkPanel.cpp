/*
 * The panel holds the ID of the next question in `LinkID` and draws its controls from it. Ticking
 * the box, pressing the button or clicking a grid cell leads to PickQuestion, which asks the
 * picker and passes the result to SetLink. ShowLink then brings the box, the button and the grid
 * in line with `LinkID`; any change of the ID has to end there.
 */
#include "editor/LinkPanel.h"

#include "desktop/Layout.h"
#include "desktop/Widgets.h"
#include "editor/Unviewnx.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QTableWidget>

namespace editor {
namespace {

// The last name is no column; it gives the number of columns.
enum GridColumn { AnswerColumn, LinkColumn, ColumnCount };

constexpr int AnswerColumnWidth = 298;
constexpr int LinkColumnWidth = 65;
constexpr int RowHeight = 20;

QTableWidget* LinksGrid()
{
    auto* grid = Named<QTableWidget>("StringGrid1", 0, ColumnCount);
    grid->setHorizontalHeaderLabels({u"Варианты ответа"_s, u"№ связи"_s});
    grid->setColumnWidth(AnswerColumn, AnswerColumnWidth);
    grid->setColumnWidth(LinkColumn, LinkColumnWidth);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->horizontalHeader()->setSectionsClickable(false);
    grid->verticalHeader()->hide();
    // The style's own minimum may exceed the wanted row height, so it is set as well.
    grid->verticalHeader()->setMinimumSectionSize(RowHeight);
    grid->verticalHeader()->setDefaultSectionSize(RowHeight);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setTabKeyNavigation(false);
    grid->setWordWrap(false);

    grid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    return KeepingItsPlace(grid);
}

} // namespace

TLinkPanel::TLinkPanel(TLibraryContext& context, QWidget* editor)
    : Context(context), Picker(new TFormViewNext(context, editor)),
      LinkBox(Bold(Named<QCheckBox>("CheckBox1", u" Задать связи"_s))),
      PickButton(Button("Button3", u"Выбрать следующий вопрос ..."_s, u"Выбрать следующий вопрос из существующих"_s)),
      GridBox(Named<QCheckBox>("CheckBox3", u" Набор переходов"_s)), Grid(LinksGrid())
{
    setLayout(Column({LinkBox, Row({PickButton, Stretch}), GridBox, Grow(Grid)}));
    layout()->setContentsMargins({});
    // Sets the state without a link: the box is clear, the button is disabled and the grid is
    // hidden.
    ShowLink();

    TGuard& guard = context.Guard;
    guard.Connect(LinkBox, &QCheckBox::toggled, this, &TLinkPanel::SwitchLink);
    guard.Connect(PickButton, &QPushButton::clicked, this, &TLinkPanel::PickQuestion);
    guard.Connect(GridBox, &QCheckBox::toggled, this, &TLinkPanel::ShowLink);
    guard.Connect(Grid, &QTableWidget::cellClicked, this, &TLinkPanel::PickQuestion);
}

void TLinkPanel::SetLink(int id)
{
    LinkID = id;
    ShowLink();
}

// The row for wrong answers comes first, so two answers make three rows. The closing ShowLink puts
// the link into row 0, the only row it writes to.
void TLinkPanel::ListAnswers(const QStringList& answers)
{
    const QStringList rows = QStringList{u"Ложные ответы"_s} + answers;
    Grid->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        // The grid owns its items and deletes the one that is replaced, so the list can be filled
        // again at will.
        Grid->setItem(row, AnswerColumn, new QTableWidgetItem(rows[row]));
        Grid->setItem(row, LinkColumn, new QTableWidgetItem(u"Нет"_s));
    }
    ShowLink();
}

void TLinkPanel::SwitchLink(bool on)
{
    // PickQuestion stores its own result. The guard keeps a failure in it from skipping the
    // SetLink below, which clears the tick again if no link came of it.
    if (on)
        Context.Guard.Run([this] { PickQuestion(); });
    // After a failure, too, the box is ticked only while there is a link.
    SetLink(on ? LinkID : NoLink);
}

void TLinkPanel::PickQuestion()
{
    TQuestionBank& questions = Context.Bank.Questions();
    // Without a link the picker starts at the current question, otherwise at the linked one. If
    // that ID is no longer found, the start is the number of questions.
    const int start =
        LinkID == NoLink ? Context.Settings.CurrentQuestion() : questions.FindID(LinkID).value_or(questions.Count());
    Q_EMIT AboutToPick();
    // An empty result means no link, even if there was one before.
    SetLink(Picker->Choose(start, LinkID).value_or(NoLink));
}

void TLinkPanel::ShowLink()
{
    const bool linked = LinkID != NoLink;
    // Unblocked, setChecked would emit toggled, and showing a question that has a link would open
    // the picker through SwitchLink.
    const QSignalBlocker quiet(LinkBox);
    LinkBox->setChecked(linked);
    PickButton->setEnabled(linked);
    GridBox->setEnabled(linked);
    Grid->setVisible(linked && GridBox->isChecked());
    // There is no cell until ListAnswers has made the rows.
    if (QTableWidgetItem* cell = Grid->item(0, LinkColumn))
        cell->setText(linked ? QString::number(LinkID) : u"Нет"_s);
}

} // namespace editor
