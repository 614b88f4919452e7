// "<<" and ">>" of the browsers. They answer to the mouse alone: one question, ten with Shift, all the way with Ctrl.
#pragma once

#include <QPushButton>

class TArrowButtons : public QWidget
{
    Q_OBJECT

public:
    TArrowButtons(const char* backName, const char* forwardName);

    // The shown question's position, from 0, among `count`. An arrow that leads nowhere is disabled.
    void SetPlace(int position, int count);

Q_SIGNALS:
    // Asks for the question at that position; the place stays until SetPlace is called.
    void Moved(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* Back;
    QPushButton* Forward;
    int Position = 0;
    int Count = 0;
};
