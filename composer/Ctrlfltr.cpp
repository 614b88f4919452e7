/*
 * Shows one row's filter in controls and builds a new filter from them on OK; the row itself is
 * not changed here. Edit keeps a copy of the row, ShowFilter loads the controls, and EnteredFilter
 * reads them back, first for the check and then for the result. The controls keep their state
 * between calls, which gives a row without kinds its starting values. Linked subjects are picked
 * in a nested dialog that works on a separate copy of the row's lists.
 */
#include "composer/Ctrlfltr.h"

#include "composer/DialogButtons.h"
#include "desktop/Layout.h"

namespace composer {
namespace {

QGroupBox* Framed(const char* name, const QString& caption, QLayout* content)
{
    auto* group = Named<QGroupBox>(name, caption);
    group->setLayout(content);
    return group;
}

QString InvertedText(QStringView field)
{
    return u"В поле \"%1\" неверно\rзадан интервал"_s.arg(field);
}

} // namespace

// The pairs of the difficulty group are later addressed by index, 0 for knowledge and 1 for skill,
// so their order here must match ShowFilter and EnteredFilter. The limits for course and time are
// read from the settings once, when the dialog is built.
TFormFilter::TFormFilter(TLibraryContext& context, QWidget* parent)
    : TForm(context, parent, u"Задайте параметры фильтра"_s, {640, 461}),
      Difficulty(new TBoundsGroup({"GroupBox1",
                                   "RadioButton1",
                                   "RadioButton2",
                                   "RadioButton3",
                                   "Label1",
                                   "Label2",
                                   {{"SpinEdit1", "SpinEdit3"}, {"SpinEdit2", "SpinEdit4"}}},
                                  u"Уровень сложности"_s, {1, DifficultyCode::MaxLevel})),
      Course(new TBoundsGroup({"GroupBox2",
                               "RadioButton4",
                               "RadioButton5",
                               "RadioButton6",
                               "Label3",
                               "Label4",
                               {{"SpinEdit5", "SpinEdit6"}}},
                              u"Курс"_s, Settings.CourseBounds())),
      Time(new TBoundsGroup({"GroupBox3",
                             "RadioButton7",
                             "RadioButton8",
                             "RadioButton9",
                             "Label5",
                             "Label6",
                             {{"SpinEdit7", "SpinEdit8"}}},
                            u"Время решения"_s, Settings.TimeBounds(), 10)),
      Frame(Named<QCheckBox>("CheckBox8", u" Кадр динамики"_s)), Links(new QButtonGroup(this)),
      LinkedSubjectsButton(Button("Button1", u"Выбор связанных предметов"_s)),
      Unlimited(Named<QCheckBox>("CheckBox5", u" Неограниченно"_s)), MaxCount(Named<QSpinBox>("SpinEdit9")),
      FormChoicePreds(new TFormChoicePreds(context, this))
{
    const TDialogButtons buttons(*this);
    setLayout(Column({
        Row({Grow(Difficulty), Grow(Course), Grow(Time)}),
        Grow(Row({Grow(BuildKinds()), Grow(BuildLinks()), Grow(BuildMaxCount())})),
        Row({Stretch, buttons.Ok, buttons.Cancel}),
    }));
    buttons.Ok->setDefault(true);

    On(LinkedSubjectsButton, &QPushButton::clicked, &TFormFilter::ChooseLinkedSubjects);
    On(buttons.Ok, &QPushButton::clicked, &TFormFilter::TakeFilter);
}

QWidget* TFormFilter::BuildKinds()
{
    // The index is the QuestionKind, so the names must stay in that order and be as many as the
    // kinds. CheckBox5 and CheckBox8 are absent because they belong to the limit and the frame.
    constexpr std::array names{"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox6", "CheckBox7"};
    for (int kind = 0; kind < QuestionKindCount; ++kind) {
        Kinds[kind] = Named<QCheckBox>(names[kind], u' ' + KindCaption(static_cast<QuestionKind>(kind)));
        Kinds[kind]->setChecked(true);
    }
    Frame->setChecked(true);
    // Kind 1 stands before kind 0 on the screen; the order in the column has no effect on the
    // indexes.
    return Framed("RadioGroup4", u"Тип вопроса"_s,
                  Column({Kinds[1], Kinds[0], Kinds[2], Kinds[3], Kinds[4], Kinds[5], Frame, Stretch}));
}

QWidget* TFormFilter::BuildLinks()
{
    const auto mode = [this](const char* name, const QString& caption, LinksMode links) {
        auto* button = Named<QRadioButton>(name, caption);
        // The id is the mode's number, which lets ShowFilter find the button by mode and
        // EnteredFilter turn the checked id back into a mode.
        Links->addButton(button, static_cast<int>(links));
        button->setEnabled(links != LinksMode::Topics);
        button->setChecked(links == LinksMode::None);
        return button;
    };
    QPushButton* linkedTopics = Button("Button2", u"Выбор связанных тем"_s);
    linkedTopics->setEnabled(false);
    return Framed(
        "RadioGroup5", u"Связи"_s,
        Column({mode("RadioButton10", u" Связанные предметы"_s, LinksMode::Subjects),
                mode("RadioButton11", u" Связанные темы"_s, LinksMode::Topics),
                mode("RadioButton12", u" Нет"_s, LinksMode::None), LinkedSubjectsButton, linkedTopics, Stretch}));
}

QWidget* TFormFilter::BuildMaxCount()
{
    MaxCount->setRange(1, MaxQuestionID);
    // The connection must come before setChecked: the box starts unchecked, so checking it fires
    // the signal that hides the number field. In the other order the field would stay visible
    // beside a checked box.
    On(Unlimited, &QCheckBox::toggled, [this](bool unlimited) { MaxCount->setHidden(unlimited); });
    Unlimited->setChecked(true);
    return Framed("GroupBox4", u"Максимальное число"_s,
                  Column({Label("Label7", u"вопросов"_s), Unlimited, MaxCount, Stretch}));
}

std::optional<TRowFilter> TFormFilter::Edit(const TSetRow& row)
{
    Settings.SetLastSubject(row.Source.Subject);
    EditRow = row;
    // The nested dialog changes this copy, so cancelling the filter drops lists that were already
    // accepted there. It is renewed for every row, even one without kinds, so that no lists carry
    // over from the row before.
    WorkLists = {row.Filter.DominantList, row.Filter.DependentList};
    if (row.Filter.HasKinds())
        ShowFilter(row.Filter);
    LinkedSubjectsButton->setFocus();
    return ShowModal() == Accepted ? std::optional(EnteredFilter()) : std::nullopt;
}

void TFormFilter::ShowFilter(const TRowFilter& filter)
{
    // ShowBounds chooses the interval, so a filter entered as one bound comes back as two. With
    // limits 1 to 6, a lower bound of 3 alone is read as 3 to 6 and is shown next time as that
    // interval.
    Difficulty->ShowBounds({{filter.DifficultyLow.Knowledge(), filter.DifficultyHigh.Knowledge()},
                            {filter.DifficultyLow.Skill(), filter.DifficultyHigh.Skill()}});
    Course->ShowBounds({{filter.CourseLow, filter.CourseHigh}});
    Time->ShowBounds({{filter.TimeLow, filter.TimeHigh}});
    for (int kind = 0; kind < QuestionKindCount; ++kind)
        Kinds[kind]->setChecked(filter.Kinds[kind]);
    Frame->setChecked(filter.Frame);
    // The filter's mode must have a button in the group, since the result of the lookup is used at
    // once.
    Links->button(static_cast<int>(filter.Links))->setChecked(true);
    Unlimited->setChecked(!filter.HasLimit());
    // Without a limit the number field keeps its former value, which appears again if the user
    // clears the box.
    if (filter.HasLimit())
        MaxCount->setValue(filter.MaxCount);
}

TRowFilter TFormFilter::EnteredFilter() const
{
    const TBounds knowledge = Difficulty->Bounds(0);
    const TBounds skill = Difficulty->Bounds(1);
    const auto links = static_cast<LinksMode>(Links->checkedId());
    const bool linked = links == LinksMode::Subjects;
    // Each difficulty code joins the same end of both pairs: knowledge 2 to 4 and skill 1 to 3
    // give a low code from 2 and 1 and a high code from 4 and 3. In a mode other than linked
    // subjects, the row keeps the lists it came with, and changes in the working copy are left
    // out.
    TRowFilter filter{.Frame = Frame->isChecked(),
                      .DifficultyLow = DifficultyCode::FromLevels(knowledge.Min, skill.Min),
                      .DifficultyHigh = DifficultyCode::FromLevels(knowledge.Max, skill.Max),
                      .CourseLow = Course->Bounds().Min,
                      .CourseHigh = Course->Bounds().Max,
                      .TimeLow = Time->Bounds().Min,
                      .TimeHigh = Time->Bounds().Max,
                      .Links = links,
                      .DominantList = linked ? WorkLists.Dominants : EditRow.Filter.DominantList,
                      .DependentList = linked ? WorkLists.Dependents : EditRow.Filter.DependentList,
                      .MaxCount = Unlimited->isChecked() ? NoLimit : MaxCount->value()};
    for (int kind = 0; kind < QuestionKindCount; ++kind)
        filter.Kinds[kind] = Kinds[kind]->isChecked();
    return filter;
}

QString TFormFilter::Complaint() const
{
    // The first problem found is the one reported, in the order kinds, time, course, difficulty.
    // An empty string means there is none.
    if (!EnteredFilter().HasKinds())
        return u"Необходимо выбрать хотя бы\rодин из типов вопросов"_s;
    if (Time->IsInverted())
        return InvertedText(u"Время решения");
    if (Course->IsInverted())
        return InvertedText(u"Курс");
    return Difficulty->IsInverted() ? InvertedText(u"Сложность") : QString();
}

void TFormFilter::ChooseLinkedSubjects()
{
    FormChoicePreds->Edit(EditRow.Source.SubjectName, WorkLists);
    // The mode follows the ticks: at least one selects linked subjects, and none selects no links,
    // whatever was chosen before.
    const LinksMode links = FormChoicePreds->AnyChecked() ? LinksMode::Subjects : LinksMode::None;
    Links->button(static_cast<int>(links))->setChecked(true);
}

void TFormFilter::TakeFilter()
{
    // A complaint leaves the dialog open with its values. Edit relies on this check and reads the
    // filter after acceptance without testing it again.
    if (const QString complaint = Complaint(); !complaint.isEmpty())
        return Dialogs.Warn(complaint);
    accept();
}

} // namespace composer
