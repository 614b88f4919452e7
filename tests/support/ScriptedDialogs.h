// Dialogs that a test answers in advance and reads afterwards.
#pragma once

#include "desktop/Dialogs.h"

#include <QStringList>
#include <deque>
#include <functional>

// The test fails on a question that has no reply, on a reply that nobody asks for, and on an error or a warning that
// it has not taken by its end.
class TScriptedDialogs : public TDialogs
{
public:
    struct TMessage
    {
        MessageKind Kind;
        QString Text;
        Buttons Offered;
        bool Unasked = false;
    };

    ~TScriptedDialogs() override;

    // For the next messages that have more than an OK button.
    void WillReply(std::initializer_list<Reply> replies) { Replies.insert(Replies.end(), replies); }
    // For the next file dialog; nothing cancels it.
    void WillChoose(const std::optional<QString>& path) { Files.push_back(path); }

    // The texts of the messages shown since the last call.
    QStringList Take();

    Reply Ask(MessageKind kind, const QString& text, Buttons buttons) override;
    std::optional<QString> ChooseFileToOpen(const TFileRequest& request) override;
    std::optional<QString> ChooseFileToSave(const TFileRequest& request) override { return ChooseFileToOpen(request); }

    std::vector<TMessage> Shown;
    TFileRequest LastFileRequest;
    // Runs while a dialog is open.
    std::function<void()> Meanwhile;

private:
    std::deque<Reply> Replies;
    std::deque<std::optional<QString>> Files;
};
