#pragma once

#include <QString>
#include <QStringList>

// The schema is a series of numbered scripts; a database records the last one it has run.
int VersioneSchemaProgramma();
int VersioneSchemaArchivio();
// Runs the scripts the database has not run yet, all in one transaction.
void AggiornaSchema();
// The statements of one script for the open connection's engine.
QStringList IstruzioniSchema(const QString& testo);
