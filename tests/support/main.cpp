#include <gtest/gtest.h>

#ifdef ZEDA_TEST_GUI
// The program's own application object, so that screens meet database errors as in the program.
#include "app/Finestre.h"
#include "ui/Applicazione.h"
#else
#include <QCoreApplication>
using Applicazione = QCoreApplication;
#endif

#if defined(ZEDA_TEST_GUI) && defined(__SANITIZE_ADDRESS__)
// A database error caught at the application's dispatch has unwound through Qt's Widgets frames,
// which have no destructors to run: the guard pointers they held leave their shared count behind
// (see tests/ui/ErroreAttraversoQt.h).
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:QtSharedPointer::ExternalRefCountData::getAndRef\n";
}
#endif

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Applicazione app(argc, argv);
#ifdef ZEDA_TEST_GUI
    RegistraFinestre();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
