// What the player opens beside the test: its help and the desktop's calculator.
#pragma once

#include <QTextBrowser>

namespace player {

class THelpWindow : public QTextBrowser
{
public:
    explicit THelpWindow(QWidget* parent);

    // Throws when "Kavnor.hlp" is not installed.
    void ShowIndex();
};

// Starts the first of the common calculators that is on the PATH. Without one, nothing happens.
void StartCalculator();

} // namespace player
