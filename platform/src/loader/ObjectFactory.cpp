/*
 * Maps type names to creator functions and makes objects by name. The constructor fills the
 * registry with the stock readers, so those names are taken before a caller can add its own.
 * Lookups go through createObject, which runs the stored creator. For the stock names that returns
 * the reader's shared instance, not a new object.
 */
#include "pf/loader/ObjectFactory.h"

#include "pf/loader/ButtonReader.h"
#include "pf/loader/CheckBoxReader.h"
#include "pf/loader/ImageViewReader.h"
#include "pf/loader/LayerReader.h"
#include "pf/loader/LayoutReader.h"
#include "pf/loader/ListViewReader.h"
#include "pf/loader/LoadingBarReader.h"
#include "pf/loader/NodeReader.h"
#include "pf/loader/PageViewReader.h"
#include "pf/loader/ParticleReader.h"
#include "pf/loader/ProjectNodeReader.h"
#include "pf/loader/SceneReader.h"
#include "pf/loader/ScrollViewReader.h"
#include "pf/loader/SpriteReader.h"
#include "pf/loader/TextBMFontReader.h"
#include "pf/loader/TextFieldReader.h"
#include "pf/loader/TextReader.h"

namespace pf {
namespace {

// Makes a creator that asks for the reader only when it is called, so registering a reader does
// not construct it. The cast gives the lambda the Ref* result that Creator expects.
template <class Reader>
ObjectFactory::Creator readerCreator() {
    return [] { return static_cast<Ref*>(Reader::getInstance()); };
}

}  // namespace

ObjectFactory* ObjectFactory::getInstance() {
    static ObjectFactory* instance = new ObjectFactory;
    return instance;
}

// Runs inside the initialisation of the static in getInstance, so nothing called from here may
// call getInstance again. The creators are only stored, not run.
ObjectFactory::ObjectFactory() { registerStockReaders(); }

// Relies on registerType keeping existing entries: a repeated call would restore removed stock
// names and leave replaced ones alone.
void ObjectFactory::registerStockReaders() {
    registerType("NodeReader", readerCreator<NodeReader>());
    registerType("LayerReader", readerCreator<LayerReader>());
    registerType("SceneReader", readerCreator<SceneReader>());
    registerType("SpriteReader", readerCreator<SpriteReader>());
    registerType("ButtonReader", readerCreator<ButtonReader>());
    registerType("TextReader", readerCreator<TextReader>());
    registerType("TextBMFontReader", readerCreator<TextBMFontReader>());
    registerType("TextFieldReader", readerCreator<TextFieldReader>());
    registerType("ImageViewReader", readerCreator<ImageViewReader>());
    registerType("LoadingBarReader", readerCreator<LoadingBarReader>());
    registerType("CheckBoxReader", readerCreator<CheckBoxReader>());
    registerType("LayoutReader", readerCreator<LayoutReader>());
    registerType("ScrollViewReader", readerCreator<ScrollViewReader>());
    registerType("ListViewReader", readerCreator<ListViewReader>());
    registerType("PageViewReader", readerCreator<PageViewReader>());
    registerType("ParticleReader", readerCreator<ParticleReader>());
    registerType("ProjectNodeReader", readerCreator<ProjectNodeReader>());
}

// An empty creator is refused, because calling it later would throw. A name that is already
// registered keeps its first creator and the result is false, so replacing a type means calling
// removeType first.
bool ObjectFactory::registerType(const std::string& name, Creator creator) {
    if (!creator) return false;
    return creators_.emplace(name, std::move(creator)).second;
}

// Erasing an unknown name does nothing. Objects already created are not touched.
void ObjectFactory::removeType(const std::string& name) { creators_.erase(name); }

bool ObjectFactory::hasType(const std::string& name) const { return creators_.count(name) != 0; }

Ref* ObjectFactory::createObject(const std::string& name) const {
    auto it = creators_.find(name);
    if (it == creators_.end()) return nullptr;
    // Copying keeps the callable alive while it runs, even if it removes its own entry and so
    // invalidates the iterator.
    const Creator creator = it->second;  // the creator may change the registry
    return creator();
}

}  // namespace pf
