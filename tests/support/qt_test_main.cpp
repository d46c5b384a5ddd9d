#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

// Widget tests need a QApplication; the offscreen platform lets them run
// without a display, also when the binary is started by hand.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
