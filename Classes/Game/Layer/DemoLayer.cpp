/*
 * Creates a popup whose only set-up step is a logged listing of the widgets beneath it.
 */
#include "Game/Layer/DemoLayer.h"

#include <typeinfo>

DemoLayer* DemoLayer::create() { return pf::createAutoreleased<DemoLayer>(); }

std::string DemoLayer::getDescription() const { return parseClassName(typeid(*this).name()); }

void DemoLayer::initAfterCreateNode() { printAllBindingWidget(this, typeid(*this).name()); }
