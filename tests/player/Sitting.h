// A student at the real main window, in the words of the task.
#pragma once

#include "Papers.h"
#include "player/Unit7.h"
#include "support/Gui.h"
#include "support/Hands.h"

class TSitting : public TPaperTest
{
protected:
    TSitting();

    // Starts the program and lets it come to rest.
    void Start();
    // Writes the paper, starts the program, opens the paper and reads the information box.
    void Sit(const std::vector<TQuestion>& questions);
    void Open(const std::optional<QString>& path);

    void Menu(const char* item);
    void Push(const char* button);
    // To whichever control has the focus.
    void Press(std::initializer_list<Qt::Key> keys);
    void Write(const QString& text);
    int RowOf(const QString& answer);
    // In the choice panel.
    void Mark(const char* list, int row);
    bool IsMarked(const char* list, int row);
    void ClickPicture(QPoint point);
    // Turns the clock, and lets the countdown tick if it is on.
    void Wait(std::chrono::milliseconds span);

    int Number() { return TextOf(*Form, "Label5").toInt(); }
    bool IsGreen();
    QWidget& Part(const char* name) { return Find(*Form, name); }
    QWidget& Window(const char* name);
    QString EndOfWork(int number = 0) const;

    player::TPlayerSettings Settings;
    THands Hands;
    TContext Context{Dialogs, Clock, 1};
    std::unique_ptr<player::TForm1> Form;
};
