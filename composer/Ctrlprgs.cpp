/*
 * Runs the selection of questions inside a modal window that shows its progress. Select starts the
 * run from a timer; the run calls ShowProgress, which also lets waiting clicks through, and reject
 * merely raises a flag that the next ShowProgress passes on.
 */
#include "composer/Ctrlprgs.h"

#include "desktop/InputFilter.h"
#include "desktop/Layout.h"
#include "desktop/Widgets.h"

#include <QCoreApplication>
#include <QTimer>

namespace composer {

TFormProgres::TFormProgres(TLibraryContext& context, QWidget* parent)
    : TForm(context, parent, u"Идет выбор вопросов ..."_s, {380, 140}),
      Gauge(Hinted(Named<QProgressBar>("Gauge1"), u"Уже просмотренно строк из набора"_s)),
      Total(Colored(Label("Label2", u"0"_s), Qt::blue))
{
    Bold(this);
    TInputFilter::AnswersAsMessage(*this);
    QPalette colors = Gauge->palette();
    colors.setColor(QPalette::Base, Colors::Red);
    colors.setColor(QPalette::Highlight, Qt::blue);
    Gauge->setPalette(colors);
    QPushButton* cancel = Button("CancelBtn", u"Прервать"_s);
    setLayout(Column({
        Label("Label3", u"Строк из набора просмотрено :"_s),
        Gauge,
        Row({Hinted(Label("Label1", u"Всего найдено :"_s), u"Всего подходящих вопросов найденно"_s), Total, Stretch}),
        Row({Stretch, cancel, Stretch}),
    }));
    On(cancel, &QPushButton::clicked, [this] { reject(); });
}

bool TFormProgres::Select(TQuestionSet& set)
{
    CancelRequested = false;
    // With no rows the range is 0 to 0, which Qt draws as a busy bar.
    Gauge->setRange(0, set.RowCount());
    Gauge->setValue(0);
    Total->setNum(0);

    // The run starts from the window's own event loop, once the window is up.
    QTimer start;
    start.setSingleShot(true);
    // Capturing by reference holds because ShowModal returns only after done has been called in
    // here.
    On(&start, &QTimer::timeout, [&] {
        bool succeeded = false;
        Guard.Run([&] {
            const TCursorScope hourglass(Qt::BusyCursor);
            succeeded = set.Select([this](TSelectionProgress progress) { return ShowProgress(progress); });
        });
        // Stands outside the Guard so that the window closes after an exception too; succeeded is
        // then still false.
        done(succeeded ? Accepted : Rejected);
    });
    start.start(0);
    return ShowModal() == Accepted;
}

void TFormProgres::reject()
{
    CancelRequested = true;
}

bool TFormProgres::ShowProgress(TSelectionProgress progress)
{
    Gauge->setValue(progress.RowsDone);
    Total->setNum(progress.TotalFound);
    // The run occupies the window's thread, so without this call a click on "Прервать" would not
    // arrive before the end.
    QCoreApplication::processEvents();
    return !CancelRequested;
}

} // namespace composer
