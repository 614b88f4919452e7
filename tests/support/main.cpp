// Every test program: real widgets on Qt's off-screen platform, and none of the user's settings.
#include "desktop/Application.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>

int main(int argc, char* argv[])
{
    testing::InitGoogleMock(&argc, argv);
    const QTemporaryDir home;
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "KAVNOR_CONFIG_DIR"})
        qputenv(variable, home.path().toUtf8());
    qunsetenv("KAVNOR_TABLE_PASSWORD");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("PULSE_SERVER", "unix:" + home.filePath(u"no-sound"_s).toUtf8());
    const TApplicationScope application("tests");
    return RUN_ALL_TESTS();
}
