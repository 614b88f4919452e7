// Message and file dialogs. Windows reach them through this interface, so that tests can script the replies.
#pragma once

#include <QScopedValueRollback>
#include <QString>
#include <optional>

enum class MessageKind { Information, Warning, Error, Confirmation };
enum class Buttons { Ok, YesNo, OkCancel, YesAbortIgnore, AbortRetryIgnore };
// Escape gives the reply that changes least: No, Cancel or Ignore. Closing a box through its frame gives Cancel, or
// OK where that is its only button; a box with other buttons stays open until one of them is chosen.
enum class Reply { Ok, Cancel, Yes, No, Abort, Retry, Ignore };

struct TFileRequest
{
    QString Title;
    QString Filter; // descriptions and their patterns in turn: "Звуки|*.wav;*.mid|Видео|*.avi"
    QString Directory;
    QString FileName;
    QString DefaultExtension; // without the dot
    bool AskBeforeReplacing = true;
};

class TDialogs
{
public:
    virtual ~TDialogs() = default;

    // The text is plain; CR and CR LF break its lines.
    virtual Reply Ask(MessageKind kind, const QString& text, Buttons buttons) = 0;
    // Both give nothing when cancelled. A file to open exists; so does the directory of a file to save.
    virtual std::optional<QString> ChooseFileToOpen(const TFileRequest& request) = 0;
    virtual std::optional<QString> ChooseFileToSave(const TFileRequest& request) = 0;

    void Inform(const QString& text) { Ask(MessageKind::Information, text, Buttons::Ok); }
    void Warn(const QString& text) { Ask(MessageKind::Warning, text, Buttons::Ok); }
    void ShowError(const QString& text) { Ask(MessageKind::Error, text, Buttons::Ok); }
    bool Confirm(const QString& text, MessageKind kind = MessageKind::Confirmation)
    {
        return Ask(kind, text, Buttons::YesNo) == Reply::Yes;
    }

    // While the scope lives, dialogs come unasked: the user may be typing for something else, and no key meant for
    // that reaches them.
    [[nodiscard]] QScopedValueRollback<bool> Unasked() { return QScopedValueRollback(UnaskedNow, true); }

protected:
    bool UnaskedNow = false;
};

// Whether a message may come while the user is typing for something else, as every one of the player's may: the time of
// a question runs out, or the student moves on.
enum class Messages { OnCommand, Unasked };

// The real dialogs, over the window that is in front. They show the normal cursor even under an hourglass.
class TDesktopDialogs : public TDialogs
{
public:
    explicit TDesktopDialogs(Messages messages = Messages::OnCommand) : MessagesUnasked(messages == Messages::Unasked)
    {}

    Reply Ask(MessageKind kind, const QString& text, Buttons buttons) override;
    std::optional<QString> ChooseFileToOpen(const TFileRequest& request) override;
    std::optional<QString> ChooseFileToSave(const TFileRequest& request) override;

private:
    bool MessagesUnasked;
};
