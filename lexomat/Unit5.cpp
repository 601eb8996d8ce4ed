/*
 * About box wiring: binds its seven named controls and no handler, because OK closes the box
 * through its modal result.
 */
#include "Unit5.h"

TAboutBox* AboutBox = nullptr;

void TAboutBox::Bind(FormBinder& b) {
  b.Field("Panel1", Panel1);
  b.Field("ProgramIcon", ProgramIcon);
  b.Field("ProductName", ProductName);
  b.Field("Version", Version);
  b.Field("Copyright", Copyright);
  b.Field("Comments", Comments);
  b.Field("OKButton", OKButton);
}
