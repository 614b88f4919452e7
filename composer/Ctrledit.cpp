/*
 * Asks for one line of at most 125 characters in a field that lives as long as the dialog, so the
 * last text comes back selected and typing replaces it.
 */
#include "composer/Ctrledit.h"

#include "composer/DialogButtons.h"
#include "desktop/Layout.h"

namespace composer {

TFormEdit::TFormEdit(TLibraryContext& context, QWidget* parent)
    : TForm(context, parent, u"Введите описание набора вопросов"_s, {491, 181}), Name(Named<QLineEdit>("Edit1"))
{
    constexpr int MaxNameLength = 125;
    Name->setMaxLength(MaxNameLength);
    KeepOnOneLine(Name, u" "_s);
    auto* frame = Named<QFrame>("Bevel1");
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setLayout(Column({Name}));
    const TDialogButtons buttons(*this);
    setLayout(Column({Grow(frame), Row({Stretch, buttons.Ok, buttons.Cancel})}));
    buttons.Ok->setDefault(true);
    On(buttons.Ok, &QPushButton::clicked, [this] { accept(); });
}

std::optional<QString> TFormEdit::AskName()
{
    Name->setFocus();
    Name->selectAll();
    // An empty text that is accepted comes back as an empty string, not as nothing.
    return ShowModal() == Accepted ? std::optional(Name->text()) : std::nullopt;
}

} // namespace composer
