#include "app/web/WebTestQuery.h"

#include "app/web/WebApplication.h"
#include "orvik/CTX.h"
#include "platform/gpu/Gpu.h"

namespace {

constexpr const char* STORE = "data";

}  // namespace

WebTestQuery::WebTestQuery(WebApplication& application) : _application(application)
{
    platform::InputEvents& input = application.host().platform().stage.input;
    input.touchBegin.add([this](const platform::TouchEvent& e) { recordTouch("begin", e.touchPointID, e.stageX, e.stageY); });
    input.touchMove.add([this](const platform::TouchEvent& e) { recordTouch("move", e.touchPointID, e.stageX, e.stageY); });
    input.touchEnd.add([this](const platform::TouchEvent& e) { recordTouch("end", e.touchPointID, e.stageX, e.stageY); });
}

void WebTestQuery::recordTouch(const char* kind, int32_t id, double x, double y)
{
    _touches.push_back({{"kind", kind}, {"id", id}, {"x", x}, {"y", y}});
}

const std::string& WebTestQuery::state()
{
    platform::Platform& platform = _application.host().platform();
    const platform::Gpu* gpu = CTX::gpuContext();
    platform::StoreValue state = {
        {"frame", CTX::ctx().frame()},
        {"width", CTX::ctx().width()},
        {"height", CTX::ctx().height()},
        {"active", platform.stage.active()},
        {"frameRate", platform.stage.frameRate()},
        {"gpu", gpu ? platform::StoreValue{{"disposed", gpu->disposed()}, {"driver", gpu->driverInfo()}} : nullptr},
        {"touches", _touches},
        {"store", platform.store.open(STORE)},
    };
    _state = state.dump();
    return _state;
}

bool WebTestQuery::save(const std::string& key, const std::string& json)
{
    platform::KeyValueStore& store = _application.host().platform().store;
    const platform::StoreValue value = platform::StoreValue::parse(json, nullptr, false);
    if (value.is_discarded()) {
        return false;
    }
    store.open(STORE)[key] = value;
    return store.flush(STORE);
}
