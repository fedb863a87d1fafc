#pragma once

// Settings of the program kept outside sessions, in
// "Software\Corvinex\Tallowmere".
class TAppSettings {
public:
    // Show the launch window when the main window opens. Read once; a missing
    // value shows it.
    static bool ShowLaunch();
    static void SetShowLaunch(bool value);

    TAppSettings() = delete;
};
