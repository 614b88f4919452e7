// The window that shows the selection run and lets the teacher cancel it.
#pragma once

#include "composer/rules/QuestionSet.h"
#include "desktop/Form.h"

#include <QLabel>
#include <QProgressBar>

namespace composer {

class TFormProgres : public TForm
{
public:
    TFormProgres(TLibraryContext& context, QWidget* parent);

    // Shows the window for the length of the run. False when that was cancelled or has reported a failure.
    bool Select(TQuestionSet& set);

    // "Прервать", Escape and the close box ask the run to stop; only the run closes the window.
    void reject() override;

private:
    bool ShowProgress(TSelectionProgress progress);

    QProgressBar* Gauge;
    QLabel* Total;
    bool CancelRequested = false;
};

} // namespace composer
