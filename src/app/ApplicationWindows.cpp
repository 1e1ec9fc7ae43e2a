#include "ApplicationWindows.h"

#include "TAbout.h"
#include "TSetForm.h"

std::unique_ptr<TMainForm> createApplicationWindows()
{
    auto MainForm = std::make_unique<TMainForm>();
    auto *SetForm = new TSetForm(*MainForm, MainForm.get());
    auto *About = new TAbout([form = MainForm.get()] { return form->IniFile; });
    MainForm->setDialogs(SetForm, About);
    return MainForm;
}
