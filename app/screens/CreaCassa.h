#pragma once

class QWidget;
class RegCassa;

// The till with everything it hands over to other screens: the launcher and the menu open the
// same one.
RegCassa* CreaCassa(QWidget* padre);
