/*
 * Builds a tree of scene objects from a template's data in two passes. The first creates objects
 * and components and queues each component's fields; the second fills the fields, when references
 * can be looked up by path from the root. A failure is recorded through the data nodes and checked
 * between steps, and it discards the whole tree, while unknown members and unregistered component
 * types are only logged. The finished root is kept in a SceneTemplate, which InstantiateTemplate
 * loads by path and hands to the scene.
 */
#include "engine/assets/SceneTemplate.h"

#include <array>
#include <string_view>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/DataNode.h"
#include "engine/assets/JsonFieldReader.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace grim {

namespace {

// A member that ReadObject learns to read must be added here too, or it is logged as unknown.
constexpr std::array<std::string_view, 8> ObjectMembers = {"name",  "layer",      "active",  "position",
                                                           "rotation", "scale", "components", "children"};
constexpr std::array<std::string_view, 3> ComponentMembers = {"type", "enabled", "fields"};

// A component whose fields wait for the second pass. The pointer does not own it; its object does,
// and that lives as long as the root held by Build.
struct Pending {
    Component* component;
    std::string type;
    DataNode fields;
};

// Made for one Build call: it keeps a reference to the caller's node, and mRoot is a plain pointer
// into the tree that Build hands over at the end.
class Builder {
public:
    Builder(const DataNode& iNode, const ComponentRegistry* iComponents) : mNode(iNode), mComponents(iComponents) {}

    std::unique_ptr<SceneObject> Build() {
        const DataNode rootNode = mNode["root"];
        if (!rootNode.IsObject()) {
            mNode.Fail("a template needs a \"root\" object");
            return nullptr;
        }
        const std::string& path = mNode.assetPath();
        const size_t slash = path.find_last_of('/');
        // The root is first named after the last part of the asset path, so "ui/menu/Dialog" gives
        // "Dialog"; a "name" member replaces it.
        auto root = std::make_unique<SceneObject>(slash == std::string::npos ? path : path.substr(slash + 1));
        mRoot = root.get();
        ReadObject(rootNode, *root, "root", 0);
        // Fields are not filled in a tree that failed to read. Returning null here destroys the
        // objects made so far.
        if (mNode.failed()) return nullptr;
        FillComponents();
        if (mNode.failed()) return nullptr;
        return root;
    }

private:
    // iWhere builds the place's name, only when a member is unknown.
    template <typename Where>
    void WarnUnknown(const DataNode& iNode, const auto& iKnown, const Where& iWhere) {
        // Only logs, so a misspelt member does not stop the template from loading; the value it
        // was meant to set keeps its default.
        for (size_t i = 0; i < iNode.MemberCount(); ++i) {
            const std::string_view key = iNode.KeyAt(i);
            if (std::find(iKnown.begin(), iKnown.end(), key) == iKnown.end()) {
                std::string message = "SceneTemplate: unknown member \"";
                message.append(key).append("\" of ").append(iWhere()).append(" in ").append(mNode.assetPath());
                Log::Error(message);
            }
        }
    }

    static std::string ComponentPlace(std::string_view iType, const SceneObject& iObject) {
        std::string where = "component \"";
        where.append(iType).append("\" of \"").append(iObject.name()).push_back('"');
        return where;
    }

    // Reads an object's own values, then its components, then its children by calling itself.
    // iWhere names the object in error messages.
    void ReadObject(const DataNode& iNode, SceneObject& ioObject, const std::string& iWhere, int iDepth) {
        // The root is at depth 0, so an object at MaxDepth itself is still accepted. The limit
        // keeps deeply nested data from using up the stack.
        if (iDepth > SceneTemplate::MaxDepth) {
            iNode.Fail("children are nested deeper than " + std::to_string(SceneTemplate::MaxDepth) + " levels");
            return iNode.Locate(iWhere);
        }
        WarnUnknown(iNode, ObjectMembers, [&iWhere] { return iWhere; });
        if (iNode.Has("name")) ioObject.SetName(iNode["name"].AsString());
        const int layer = iNode["layer"].AsInt(0);
        if (layer < 0 || layer > 31) iNode.Fail("layer " + std::to_string(layer) + " is outside 0..31");
        // Stops before a layer outside the range reaches the object.
        if (iNode.failed()) return iNode.Locate(iWhere);
        ioObject.SetLayer(layer);
        ioObject.SetActive(iNode["active"].AsBool(true));
        Transform& transform = ioObject.transform();
        // Missing members give the identity transform: no offset, no rotation and a scale of 1. A
        // value of the wrong kind does not return here; Build tests for failure after the whole
        // read.
        transform.SetLocalPosition(iNode["position"].AsVec3(glm::vec3(0.0f)));
        transform.SetLocalEulerAngles(iNode["rotation"].AsVec3(glm::vec3(0.0f)));
        transform.SetLocalScale(iNode["scale"].AsVec3(glm::vec3(1.0f)));

        const DataNode components = iNode["components"];
        // A missing list is fine and reads as no entries; only a value of another kind is an
        // error.
        if (!components.IsNull() && !components.IsArray()) components.Fail("\"components\" is not an array");
        for (size_t i = 0; i < components.Size() && !iNode.failed(); ++i) ReadComponent(components.At(i), ioObject);

        const DataNode children = iNode["children"];
        if (!children.IsNull() && !children.IsArray()) children.Fail("\"children\" is not an array");
        // failed() is asked of this object's node although the failure may have been recorded
        // through a child's, so the loop ends after the first broken child.
        for (size_t i = 0; i < children.Size() && !iNode.failed(); ++i) {
            const DataNode child = children.At(i);
            if (!child.IsObject()) {
                child.Fail("a child is not an object");
                break;
            }
            SceneObject& childObject = ioObject.CreateInertChild(child["name"].AsString("New Game Object"));
            // The place uses the name the object really got, so a child without one is reported
            // under the default name.
            std::string where = "child \"";
            where.append(childObject.name()).push_back('"');
            ReadObject(child, childObject, where, iDepth + 1);
        }
        // Reached after broken loops as well as complete ones. A child's call runs before its
        // parent's, so places are given from the innermost object outwards.
        iNode.Locate(iWhere);
    }

    void ReadComponent(const DataNode& iNode, SceneObject& ioObject) {
        const std::string type = iNode["type"].AsString();
        if (!iNode.IsObject() || type.empty()) {
            iNode.Fail("a component needs a \"type\"");
            return;
        }
        WarnUnknown(iNode, ComponentMembers, [&] { return ComponentPlace(type, ioObject); });
        // Each object already has its transform, so "Transform" is not created a second time. It
        // is treated like an unregistered type, as is every type when there is no registry: logged
        // and left out, while the rest of the object still loads.
        std::unique_ptr<Component> component = mComponents && type != "Transform" ? mComponents->Create(type) : nullptr;
        if (!component) {
            Log::Error("SceneTemplate: component type \"" + type + "\" is not registered (in " + mNode.assetPath() + ")");
            return;
        }
        component->SetEnabled(iNode["enabled"].AsBool(true));
        const DataNode fields = iNode["fields"];
        if (!fields.IsNull() && !fields.IsObject()) fields.Fail("\"fields\" is not an object");
        // Leaves before the component is attached or queued, so the unique_ptr destroys it.
        if (iNode.failed()) return iNode.Locate(ComponentPlace(type, ioObject));
        // Taken before the move, which empties the unique_ptr; the queue needs the address
        // afterwards.
        Component* raw = component.get();
        ioObject.AddComponent(std::move(component));
        mPending.push_back(Pending{raw, type, fields});
    }

    // Fields are read once every object and component exists, so references can point anywhere.
    void FillComponents() {
        for (const Pending& pending : mPending) {
            // Without "fields" the component keeps the values it was created with.
            if (pending.fields.IsNull()) continue;
            // The reader calls back here for references, which it cannot look up itself because it
            // knows only the data.
            JsonFieldReader reader(pending.fields, [this](const DataNode& iValue, const RefTarget& iTarget) {
                return Resolve(iValue, iTarget);
            });
            pending.component->VisitFields(reader);
            // Tested before the unread members, since a read that broke off could leave good
            // fields unread and have them reported as unknown.
            if (mNode.failed()) {
                pending.fields.Locate(ComponentPlace(pending.type, pending.component->sceneObject()));
                return;
            }
            for (const std::string& member : reader.UnreadMembers()) {
                Log::Error("SceneTemplate: unknown field \"" + member + "\" of " +
                           ComponentPlace(pending.type, pending.component->sceneObject()) + " in " + mNode.assetPath());
            }
        }
    }

    // Turns a reference's path into an object or component of this template. An empty path means
    // the root; other paths are searched from the root, not from the component that holds the
    // reference.
    Object* Resolve(const DataNode& iValue, const RefTarget& iTarget) {
        const std::string path = iValue.AsString();
        if (iValue.failed()) return nullptr;
        Transform* transform = path.empty() ? &mRoot->transform() : mRoot->transform().Find(path);
        if (!transform) {
            iValue.Fail("no object at \"" + path + "\" in the template");
            return nullptr;
        }
        SceneObject& object = transform->sceneObject();
        // A reference to an object is finished here; only component references go on to look at
        // the components.
        if (iTarget.kind != RefTarget::Kind::Component) return &object;
        // A plain component reference means the object's first one besides its transform.
        const bool anyComponent = iTarget.component == &Component::StaticType;
        for (const auto& component : object.components()) {
            // The transform is a component too and would match the base type. It is skipped only
            // then, so a reference that asks for the Transform type is not affected.
            if (anyComponent && component.get() == transform) continue;
            // The first match in the object's component order wins, so with two components of a
            // type a reference cannot reach the second.
            if (component->type().IsA(*iTarget.component)) return component.get();
        }
        iValue.Fail("the object at \"" + path + "\" has no component of the referenced type");
        return nullptr;
    }

    const DataNode& mNode;
    const ComponentRegistry* mComponents;
    SceneObject* mRoot = nullptr;
    std::vector<Pending> mPending;
};

}  // namespace

std::shared_ptr<SceneTemplate> SceneTemplate::FromData(const DataNode& iNode, const ComponentRegistry* iComponents) {
    // The Builder lasts only for this statement, which is enough because the returned root owns
    // the tree. On null, the reason stays with the data node.
    std::unique_ptr<SceneObject> root = Builder(iNode, iComponents).Build();
    if (!root) return nullptr;
    return std::make_shared<SceneTemplate>(std::move(root));
}

Ref<SceneObject> SceneTemplate::InstantiateTemplate(const std::string& iPath, Transform* iParent, int iLayer) {
    std::shared_ptr<SceneTemplate> found = AssetDatabase::Current().Load<SceneTemplate>(iPath);
    // A missing template gives an empty reference and a log entry, so callers must test the result
    // before using it.
    if (!found) {
        Log::Error("SceneTemplate: no template at \"" + iPath + "\" to instantiate");
        return {};
    }
    return Engine::Current().scene().Instantiate(found->root(), iParent, false, iLayer);
}

}  // namespace grim
