/*
 * Starts a QApplication for the GUI tests, offscreen unless QT_QPA_PLATFORM is already set, then
 * runs every registered Google Test.
 */
#include <QApplication>
#include <gtest/gtest.h>

#include "core/platform/formats.h"
#include "gui/services/lockwait.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetProgramFormatSettings();
    const LockWaitKeepingWindowsPainted lockWait;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
