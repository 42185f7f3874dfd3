/*
 * Runs the linked GoogleTest suite under one QApplication, without a display unless the
 * environment names a platform.
 */
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Must come before QApplication, which picks its platform plugin while it is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication LAplicacao(argc, argv);
    LAplicacao.setApplicationDisplayName(QStringLiteral("GXR"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
