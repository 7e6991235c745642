#pragma once
// Interfaces a component implements to answer pointer actions aimed at its object. The headless
// driver's "press" step and the interface toolkit deliver them.

namespace bb {

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick() = 0;
};

}  // namespace bb
