#include "app/ApplicationWindows.h"

#include "dialogs/TAbout.h"
#include "dialogs/TSetForm.h"

namespace vetrolia {

std::unique_ptr<TMainForm> createApplicationWindows()
{
    auto MainForm = std::make_unique<TMainForm>();
    auto *SetForm = new TSetForm(*MainForm, MainForm.get());
    auto *About = new TAbout([form = MainForm.get()] { return form->IniFile; });
    MainForm->setDialogs(SetForm, About);
    return MainForm;
}

} // namespace vetrolia
