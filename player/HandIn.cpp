#include "player/HandIn.h"

#include "storage/Files.h"

namespace player {
namespace {

// Only the directory of the chosen path counts, so the file dialog's own question would be about the wrong file.
std::optional<QString> ChooseTarget(TDialogs& dialogs, const TOpenTest& test)
{
    const QString name = FileNameOf(test.Path());
    TFileRequest request{.Title = u"Сохранить как базу "_s + name,
                         .Filter = u"Билет|ret*.*"_s,
                         .Directory = DirectoryOf(test.Path()),
                         .FileName = name,
                         .AskBeforeReplacing = false};
    while (const auto chosen = dialogs.ChooseFileToSave(request)) {
        auto target = test.CopyTarget(DirectoryOf(*chosen));
        if (!target || !FindEntry(*target) || dialogs.Confirm(u"Файл %1 уже существует.\rЗаменить его?"_s.arg(*target)))
            return target;
        // The student chooses again where the refused file lies, not where the test came from.
        request.Directory = DirectoryOf(*chosen);
    }
    return std::nullopt;
}

} // namespace

Reply OfferCopy(TDialogs& dialogs, const TOpenTest& test, Buttons buttons)
{
    return dialogs.Ask(MessageKind::Information,
                       u"Работа в текущем сеансе завершена\r\n\r\nФайл %1 сохранить как ...?\r\n"_s.arg(test.Path()),
                       buttons);
}

bool SaveCopy(TDialogs& dialogs, const TOpenTest& test)
{
    try {
        if (const auto target = ChooseTarget(dialogs, test))
            test.CopyTo(*target);
        return true;
    } catch (const TCopyError&) {
        dialogs.ShowError(u"Ошибка записи"_s);
        return false;
    }
}

} // namespace player
