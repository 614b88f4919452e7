// The symbol picker: a small window above the others with the characters that the keyboard lacks.
#pragma once

#include "desktop/Guard.h"

#include <QFrame>

class QToolButton;

namespace editor {

// It never takes the keyboard from its owner. Its caption bar is its own, because the minimise button of a window
// manager cannot be made to roll it up, and may take the owner off the screen too.
class TFormMath : public QFrame
{
    Q_OBJECT

public:
    TFormMath(TGuard& guard, const QFont& memoFont, QWidget* owner);

    // At first it appears beside its owner, later where the teacher left it.
    void Show();

    // Rolled up, only its caption bar remains.
    bool IsRolledDown() const { return !Symbols->isHidden(); }
    void SetRolledDown(bool down);

Q_SIGNALS:
    void SymbolPicked(QChar symbol);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void PlaceBesideOwner();

    QToolButton* RollButton;
    QWidget* Symbols;
};

} // namespace editor
