// Keeps exceptions out of Qt's event loop: a failing handler shows its message and the window stays open.
#pragma once

#include "desktop/Dialogs.h"

#include <QObject>
#include <concepts>
#include <functional>

class TGuard
{
public:
    explicit TGuard(TDialogs& dialogs) : Dialogs(dialogs) {}
    Q_DISABLE_COPY_MOVE(TGuard)

    // Returns whether the work ended without an error. Overridden event functions wrap their bodies in this.
    bool Run(const std::function<void()>& work);
    // The same for work that nobody asked for just now, such as what an engine reports on its own: its message comes
    // unasked.
    bool RunUnasked(const std::function<void()>& work);

    // How many handlers are under way. More than one means that the running one was entered from within another:
    // under its dialog, or while it lets events through.
    int Depth() const { return Running; }

    // QObject::connect for a handler that may throw: a method of `receiver`, or any function.
    template <class Sender, class Signal, class Receiver, class Handler>
    void Connect(const Sender* sender, Signal signal, Receiver* receiver, Handler handler)
    {
        if constexpr (std::is_member_function_pointer_v<Handler>)
            Connect(sender, signal, receiver, std::bind_front(handler, receiver));
        else
            QObject::connect(sender, signal, receiver, TGuarded<Handler>{this, std::move(handler)});
    }

private:
    // Takes just the arguments that the handler does, so that Qt drops the rest as usual.
    template <class Handler>
    struct TGuarded
    {
        TGuard* Guard;
        Handler Call;

        template <class... Arguments>
        auto operator()(Arguments&&... arguments) -> std::enable_if_t<std::is_invocable_v<Handler&, Arguments...>>
        {
            Guard->Run([&] { Call(std::forward<Arguments>(arguments)...); });
        }
    };

    TDialogs& Dialogs;
    int Running = 0;
};
