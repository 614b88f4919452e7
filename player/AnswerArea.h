// The bottom of the main window: the answer field, and under it the closed list, the feedback or a row's whole text.
#pragma once

#include "bank/Codes.h"
#include "player/AnswerList.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace player {

class TAnswerArea : public QWidget
{
    Q_OBJECT

public:
    explicit TAnswerArea(QWidget* status);

    // `answers` are the rows of a closed question, `items` the rows that the label may show whole.
    void Present(QuestionKind kind, bool onPicture, const QStringList& answers, const QStringList& items = {});
    void AddFeedback(const QStringList& lines);
    // Shows a row of the choice panel whole; the empty text lets it fade.
    void ShowHovered(const QString& text);
    void SetHoverShown(bool shown) { HoverLabel->setVisible(shown); }

    void SetFonts(const QFont& listFont, const QFont& fieldFont);
    // A tall area has room for a list, but takes no more than a third of the window.
    void FitHeight(bool tall, int windowHeight);

    QLineEdit* const Edit1;
    TAnswerList* const List;

Q_SIGNALS:
    // By Enter or a double click in the field.
    void Entered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Gives the label a font in which each item fits into `height`, down to a size that can still be read.
    int FitHoverFont(int height);

    QWidget* Bar;
    QWidget* Margin;
    QLabel* HoverLabel;
    QTimer Timer2;
    QStringList HoverItems;
    QFont ListFont;
};

} // namespace player
