#pragma once

#include <vector>

class TDataConvertController;

// Moves values between every page of a wizard and the session's options, and
// checks the pages, through the controllers in their fixed order.
class TConvertSessionFormMapper {
public:
    void Add(TDataConvertController *controller) { FControllers.push_back(controller); }
    void LoadAll() const;
    void SaveAll() const;
    // Stops at the first controller that is not valid.
    bool ValidateAll() const;

private:
    std::vector<TDataConvertController *> FControllers;
};
