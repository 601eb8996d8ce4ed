#include "Forms.h"
#include "unit1.h"

// Starts the application, creates the order window as Form1, and runs it.
int main(int argc, char** argv) {
  RequireDerivedFormResource = true;
  Application->Initialize(argc, argv);
  Application->CreateForm(Form1);
  Application->Run();
  return 0;
}
