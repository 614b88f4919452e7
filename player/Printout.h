// Printing questions. It reads them without visiting them, so nothing in the test changes.
#pragma once

#include "player/rules/OpenTest.h"

#include <QFont>
#include <QPrinter>
#include <QWidget>
#include <memory>

namespace player {

class TPrintout
{
public:
    // The rows of the closed question at that position.
    using TListAnswers = std::function<QStringList(int position, const TQuestion& question)>;

    explicit TPrintout(QWidget* window) : Window(window) {}

    void ChoosePrinter();
    // The dialog's pages are question numbers.
    void Print(TOpenTest& test, const QFont& textFont, const TListAnswers& listAnswers);

private:
    QPrinter& Printer();

    QWidget* Window;
    std::unique_ptr<QPrinter> ChosenPrinter; // made at its first use: finding the printers can be slow
};

} // namespace player
