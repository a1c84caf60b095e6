#include <QCoreApplication>

#include <gtest/gtest.h>

// Qt loads the icon reader as a plugin, which wants an application object.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
