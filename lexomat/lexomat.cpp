/*
 * Program entry: initializes the application, creates every window through its global pointer with
 * the main window first, then runs the event loop until the application ends.
 */
#include "Forms.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "unit7.h"
#include "unit8.h"

int main(int argc, char** argv) {
  Application->Initialize(argc, argv);
  // The first window created is the main window.
  Application->CreateForm(Form1);
  Application->CreateForm(Form2);
  Application->CreateForm(Form3);
  Application->CreateForm(Form4);
  Application->CreateForm(Form7);
  Application->CreateForm(Form8);
  Application->CreateForm(AboutBox);
  Application->Run();
  return 0;
}
