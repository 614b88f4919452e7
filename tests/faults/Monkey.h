// A user who clicks and types at random, and answers every dialog at random.
#pragma once

#include "desktop/Dialogs.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTimer>

class TMonkey : public TDialogs
{
public:
    // A file dialog is answered with one of the files, or cancelled.
    TMonkey(QRandomGenerator& random, QStringList files) : Random(random), Files(std::move(files)) {}

    // Runs `showWindow`, which must show a modal window, and works on that and on whatever it opens. After that many
    // moves it closes them all. Returns the moves made: fewer, if one of them closed the window.
    int Use(const std::function<void()>& showWindow, int moves);
    // The classes of the windows that it has worked on.
    const QSet<QString>& WindowsSeen() const { return Seen; }

    Reply Ask(MessageKind kind, const QString& text, Buttons buttons) override;
    std::optional<QString> ChooseFileToOpen(const TFileRequest& request) override;
    std::optional<QString> ChooseFileToSave(const TFileRequest& request) override { return ChooseFileToOpen(request); }

private:
    void Tick(QObject* session);
    void Move(QWidget& front);
    void ClickIn(QWidget& window);
    void PressIn(QWidget& window);
    int Below(qsizetype limit) { return Random.bounded(static_cast<int>(limit)); }

    QRandomGenerator& Random;
    QStringList Files;
    QSet<QString> Seen;
    int MovesLeft = 0;
    int BusyLoopLevel = -1; // of the event loop in which a move is under way
};
