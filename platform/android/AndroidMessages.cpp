#include "platform/android/AndroidMessages.h"

#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"
#include "platform/system/Context.h"

#include <deque>
#include <memory>
#include <mutex>
#include <tuple>

namespace Android {

namespace {

struct Queue {
    std::mutex mutex;
    std::deque<std::tuple<std::string, std::string, std::string>> messages;
};

// In the engine's context: each test's context starts with no message queued.
Queue& Messages() {
    return System::Context::Get<Queue>();
}

// Delivery rides on the running player's frames.
struct Hook {
    Engine::Player* player = nullptr;
    // Lives as long as the hook does: a player that died (and one made at its address) has none.
    std::weak_ptr<int> alive;
    Engine::Subscription subscription;
};

void EnsureHook() {
    static Hook hook;
    Engine::Player* running = Engine::Player::Running();
    if (running == nullptr || (running == hook.player && !hook.alive.expired())) return;
    auto alive = std::make_shared<int>(0);
    hook.player = running;
    hook.alive = alive;
    hook.subscription =
        running->AddHook(Engine::FramePoint::AfterUpdate, [alive] { AndroidMessages::Deliver(); });
}

} // namespace

void AndroidMessages::SendMessage(const std::string& objectName, const std::string& method,
                                  const std::string& text) {
    if (text.size() > MaxMessageBytes) {
        Engine::Debug::LogWarning("A message to " + objectName + "." + method + " over " +
                                  std::to_string(MaxMessageBytes) + " bytes was dropped");
        return;
    }
    auto& queue = Messages();
    std::lock_guard lock(queue.mutex);
    if (queue.messages.size() >= MaxQueued) return;
    queue.messages.emplace_back(objectName, method, text);
}

std::size_t AndroidMessages::Deliver() {
    std::size_t delivered = 0;
    for (;;) {
        std::tuple<std::string, std::string, std::string> message;
        {
            auto& queue = Messages();
            std::lock_guard lock(queue.mutex);
            if (queue.messages.empty()) return delivered;
            message = std::move(queue.messages.front());
            queue.messages.pop_front();
        }
        const auto& [objectName, method, text] = message;
        Engine::GameObject* object = Engine::GameObject::Find(objectName);
        MessageListener* listener = object ? object->GetComponent<MessageListener>() : nullptr;
        if (listener == nullptr) {
            Engine::Debug::LogWarning("No listener object " + objectName + " for the message " + method);
            continue;
        }
        listener->Receive(method, text);
        ++delivered;
    }
}

std::size_t AndroidMessages::QueuedCount() {
    auto& queue = Messages();
    std::lock_guard lock(queue.mutex);
    return queue.messages.size();
}

Engine::GameObject* AndroidMessages::CreateListener(const std::string& objectName,
                                                    MessageListener::Handler handler) {
    EnsureHook();
    Engine::GameObject* object = Engine::GameObject::Find(objectName);
    if (object == nullptr) {
        object = Engine::GameObject::Create(objectName);
        Engine::Object::DontDestroyOnLoad(object);
    }
    auto* listener = object->GetComponent<MessageListener>();
    if (listener == nullptr) listener = object->AddComponent<MessageListener>();
    listener->SetHandler(std::move(handler));
    return object;
}

void AndroidMessages::Clear() {
    auto& queue = Messages();
    std::lock_guard lock(queue.mutex);
    queue.messages.clear();
}

} // namespace Android
