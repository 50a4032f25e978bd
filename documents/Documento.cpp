#include "documents/Documento.h"
