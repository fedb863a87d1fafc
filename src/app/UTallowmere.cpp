/*
 * Answers the registered TTallowmere, building one that is freed if Initialize throws.
 */
#include "app/UTallowmere.h"

#include <memory>

TTallowmere &TTallowmere::GetInstance() {
    if (auto *app = dynamic_cast<TTallowmere *>(Current()))
        return *app;
    auto app = std::unique_ptr<TTallowmere>(new TTallowmere());
    app->Initialize();
    return *app.release();
}
