#pragma once

#include "accounts/Clienti.h"
#include "pdf/ApriDocumento.h"

#include <QStringList>

// The paragraphs of the privacy information and consent form, one printed line each: the
// program's own text, or the shop's PRIVACY.TXT in the program folder when it keeps one
// updated to the law in force.
QStringList TestiPrivacy();

// The form for one partner, one A4 page, opened in the viewer. The path written, or why it
// could not be written.
FileScritto StampaModuloPrivacy(const Cliente& cliente);
