#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

TScriptedDialogs::~TScriptedDialogs()
{
    EXPECT_TRUE(Replies.empty() && Files.empty()) << "A scripted dialog was never shown";
    for (const TMessage& message : Shown) {
        if (message.Offered == Buttons::Ok && message.Kind != MessageKind::Information)
            ADD_FAILURE() << "Unexpected message: " << QString(message.Text).replace(u'\r', u' ').toStdString();
    }
}

QStringList TScriptedDialogs::Take()
{
    QStringList texts;
    for (const TMessage& message : std::exchange(Shown, {}))
        texts << message.Text;
    return texts;
}

Reply TScriptedDialogs::Ask(MessageKind kind, const QString& text, Buttons buttons)
{
    Shown.push_back({kind, text, buttons, UnaskedNow});
    if (Meanwhile)
        Meanwhile();
    if (buttons == Buttons::Ok)
        return Reply::Ok;
    if (Replies.empty()) {
        ADD_FAILURE() << "Unexpected question: " << QString(text).replace(u'\r', u' ').toStdString();
        return buttons == Buttons::YesNo ? Reply::No : buttons == Buttons::OkCancel ? Reply::Cancel : Reply::Ignore;
    }
    const Reply reply = Replies.front();
    Replies.pop_front();
    return reply;
}

std::optional<QString> TScriptedDialogs::ChooseFileToOpen(const TFileRequest& request)
{
    LastFileRequest = request;
    if (Meanwhile)
        Meanwhile();
    if (Files.empty()) {
        ADD_FAILURE() << "Unexpected file dialog: " << request.Title.toStdString();
        return std::nullopt;
    }
    auto path = Files.front();
    Files.pop_front();
    return path;
}
