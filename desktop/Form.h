// The base of the libraries' windows: a dialog with guarded handlers for its showing and closing.
#pragma once

#include "desktop/Context.h"

#include <QDialog>

// A constructor only builds widgets and connects them. Whatever reads a table belongs in FormShow, where a failure is
// reported and the window still opens.
class TForm : public QDialog
{
    Q_OBJECT

public:
    // Runs FormShow, then the window until it closes, and returns its result. If FormShow closes it, it never appears.
    int ShowModal();

    void done(int result) override;

protected:
    // `size` is where the window starts; it grows if its captions need more.
    TForm(TLibraryContext& context, QWidget* parent, const QString& caption, QSize size);

    virtual void FormShow() {}
    virtual void FormClose() {}

    // The focus of a control that goes rests on the window itself, where Enter presses nothing.
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;

    // Connects a guarded handler: a method of the derived window, or a function.
    template <class Sender, class Signal, class Form, class Method>
    void On(const Sender* sender, Signal signal, Method Form::*handler)
    {
        Guard.Connect(sender, signal, static_cast<Form*>(this), handler);
    }
    template <class Sender, class Signal, class Handler>
    void On(const Sender* sender, Signal signal, Handler handler)
    {
        Guard.Connect(sender, signal, this, std::move(handler));
    }

    TLibraryContext& Context;
    TDialogs& Dialogs;
    TGuard& Guard;
    TMainSettings& Settings;
    TBank& Bank;

private:
    bool Showing = false;
};
