// The dialog in which a saved set's name is typed.
#pragma once

#include "desktop/Form.h"

#include <QLineEdit>

namespace composer {

class TFormEdit : public TForm
{
public:
    TFormEdit(TLibraryContext& context, QWidget* parent);

    // It starts with the text that was typed last. Nothing when it is cancelled.
    std::optional<QString> AskName();

private:
    QLineEdit* Name;
};

} // namespace composer
