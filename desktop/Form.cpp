/*
 * Runs a modal window with its opening and closing work under the guard, so that an error there is
 * reported and the window carries on.
 */
#include "desktop/Form.h"

#include "desktop/Widgets.h"

#include <QKeyEvent>

TForm::TForm(TLibraryContext& context, QWidget* parent, const QString& caption, QSize size)
    : QDialog(parent), Context(context), Dialogs(context.Dialogs), Guard(context.Guard), Settings(context.Settings),
      Bank(context.Bank)
{
    UseLightPalette(this);
    setWindowTitle(caption);
    resize(size);
}

int TForm::ShowModal()
{
    Showing = true;
    Guard.Run([this] { FormShow(); });
    if (focusWidget() == this)
        clearFocus();
    // FormShow may have called done, which clears the flag; exec would then open the window
    // anyway, so the stored result is returned instead.
    return Showing ? exec() : result();
}

void TForm::done(int result)
{
    if (std::exchange(Showing, false))
        Guard.Run([this] { FormClose(); });
    QDialog::done(result);
}

bool TForm::focusNextPrevChild(bool next)
{
    return CatchDroppedFocus(this) || QDialog::focusNextPrevChild(next);
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    if (!IsEnter(event) || focusWidget() != this)
        QDialog::keyPressEvent(event);
}
