#pragma once

#include "tests/support/StampaQt.h"
#include "core/Sessione.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// A fresh program folder with its configuration file and an open, empty database: an
// SQLite file there, or a new PostgreSQL database when the suite runs on a server
// (ZEDA_TEST_PGHOST, ZEDA_TEST_PGPORT, ZEDA_TEST_PGUSER).
class ArchivioDiProva : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static bool suPostgres();
    // The server goes away: the connection drops and the session points where nothing answers.
    // Returns the archive to give back once the server is up again.
    static Archivio perdiArchivio();
    QString cartella() const { return sessione().CartellaApp; }
    QString fileIni() const { return sessione().fileConfigurazione(); }
    // Points the configuration at the test's database without opening it.
    void preparaArchivio();

    QTemporaryDir temporanea_;
    QString databasePostgres_;
};

// A program folder with its configuration file only; the database stays closed.
class CartellaDiProva : public ::testing::Test {
protected:
    void SetUp() override;
    QTemporaryDir temporanea_;
};
