// The dialog that sets a row's filter.
#pragma once

#include "composer/BoundsGroup.h"
#include "composer/Ctrlchpr.h"

#include <QButtonGroup>
#include <QCheckBox>

namespace composer {

class TFormFilter : public TForm
{
public:
    TFormFilter(TLibraryContext& context, QWidget* parent);

    // Nothing when it is cancelled. For a row without kinds, the dialog starts as it was left.
    std::optional<TRowFilter> Edit(const TSetRow& row);

private:
    QWidget* BuildKinds();
    QWidget* BuildLinks();
    QWidget* BuildMaxCount();
    void ShowFilter(const TRowFilter& filter);
    TRowFilter EnteredFilter() const;
    QString Complaint() const;
    void ChooseLinkedSubjects();
    void TakeFilter();

    TBoundsGroup* Difficulty; // its pairs are the knowledge and the skill
    TBoundsGroup* Course;
    TBoundsGroup* Time;
    std::array<QCheckBox*, QuestionKindCount> Kinds{};
    QCheckBox* Frame;
    QButtonGroup* Links; // a button's id is its LinksMode
    QPushButton* LinkedSubjectsButton;
    QCheckBox* Unlimited;
    QSpinBox* MaxCount;
    TFormChoicePreds* FormChoicePreds;

    TSetRow EditRow;
    TLinkedSubjects WorkLists; // they go into the row only along with linked subjects
};

} // namespace composer
