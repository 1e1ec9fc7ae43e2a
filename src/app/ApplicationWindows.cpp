#include "ApplicationWindows.h"

#include "TAbout.h"
#include "TSetForm.h"

std::unique_ptr<TMainForm> createApplicationWindows()
{
    auto MainForm = std::make_unique<TMainForm>();
    auto *SetForm = new TSetForm(*MainForm, MainForm.get());
    auto *About = new TAbout(MainForm.get());
    MainForm->setDialogs(SetForm, About);
    return MainForm;
}
