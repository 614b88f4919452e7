// "Готово" and "Отмена", as the composer's dialogs have them.
#pragma once

#include "desktop/Widgets.h"

#include <QDialog>

namespace composer {

// "Отмена" closes the dialog; what "Готово" does is up to the dialog.
struct TDialogButtons
{
    explicit TDialogButtons(QDialog& dialog)
    {
        QObject::connect(Cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    }

    QPushButton* Ok = Button("OKBtn", u"Готово"_s);
    QPushButton* Cancel = Button("CancelBtn", u"Отмена"_s);
};

} // namespace composer
