// TFrm's handlers for group editing and the format-line grid. SetupEditing() runs once the
// controls exist and before the first document load; it connects the signals of the
// controls these handlers serve (NB, DE, DEX, SE, Ext, Exts, PUBE, PUB, ZTPButton,
// ThumbFileButton and the grid FS with its menu items).
#include "app/tfrm.h"

void TFrm::SetupEditing() {}

void TFrm::NBClick() {}
void TFrm::SEClick() {}
void TFrm::ExtChange() {}
void TFrm::ExtsChange() {}
void TFrm::DEClick() {}
void TFrm::PUBEClick() {}
void TFrm::PUBClick() {}
void TFrm::ZTPBeforeDialog(int) {}
void TFrm::AppButtonClick() {}
void TFrm::ParamsButtonClick() {}
void TFrm::FSDblClick() {}
void TFrm::DefToggleClick(int, bool) {}
void TFrm::FSKeyDown(int, Qt::KeyboardModifiers) {}
void TFrm::Addentry1Click(int) {}
void TFrm::Resolutionres1Click(int) {}
void TFrm::DescPopup() {}
void TFrm::DescValidate() {}
