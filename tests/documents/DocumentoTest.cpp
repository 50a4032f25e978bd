#include "documents/ArchivioDocumenti.h"
