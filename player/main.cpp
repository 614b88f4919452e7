// Kavnor: the student's test player.
#include "desktop/Application.h"
#include "player/Icons.h"
#include "player/Unit7.h"

int main()
{
    try {
        const TApplicationScope application("Kavnor");
        QApplication::setWindowIcon(player::DrawIcon(player::Icon::Program));
        // A message may come as a question's time runs out, while the student types.
        TDesktopDialogs dialogs(Messages::Unasked);
        const TClock clock;
        TContext context(dialogs, clock, QRandomGenerator::system()->generate());
        player::TForm1 form1(context);
        form1.show();
        return QApplication::exec();
    } catch (const std::exception& error) {
        PrintError(QString::fromUtf8(error.what()));
        return EXIT_FAILURE;
    }
}
