#pragma once

// Makes ApriDocumento open files with the application the desktop associates with them.
void InstallaApriDocumento();
