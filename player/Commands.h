// The main window's menu and toolbar. They only offer the commands; the window connects them.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QMainWindow>
#include <QToolBar>

namespace player {

struct TCommands
{
    explicit TCommands(QMainWindow& window);

    // Disables what needs an open test, and takes away every move but "next" while auto-advance is on.
    void Offer(bool testIsOpen, bool autoAdvance) const;

    QAction *Open, *SaveAs, *ChooseFont, *Print, *ChoosePrinter, *Exit;
    QAction *Cut, *Copy, *Paste, *Find;
    QAction *Picture, *Media, *AutoAdvance, *ShowToolbar, *VideoInWindow, *VideoInPicture, *Reopen;
    QAction *First, *Next, *Prior, *Last, *Results, *NotKnow;
    QAction *Help, *Information, *About;

    QToolBar* Toolbar;
    QWidget* Navigator;
    QAction *Calculator, *Hints;
    QCheckBox* MediaBox;

private:
    void BuildMenu(QMenuBar& bar);
    void BuildToolbar();
    QWidget* BuildNavigator() const;
};

} // namespace player
