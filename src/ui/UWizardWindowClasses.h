#pragma once

class TConvertSessionObjectFactory;

// Enters the wizard's window classes (pages, parts, controllers, the view
// configuration) in the session object factory under the names it creates
// them by. Safe to call more than once.
void RegisterWizardWindowClasses(TConvertSessionObjectFactory &factory);
