#pragma once

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/ref.hpp"

namespace engine {

// A process-wide multicast list with delegate semantics: subscribing appends (duplicates
// allowed), unsubscribing removes the last matching handler, a raise calls the handlers that
// were subscribed when it began. Handlers whose target is gone are skipped.
template <class... Args>
class Signal {
public:
    template <class T>
    void Subscribe(T& target, void (T::*method)(Args...)) {
        auto list = Writable();
        list->push_back({Ref<Object>(&target), std::any(method),
                         [&target, method](const Args&... args) { (target.*method)(args...); }});
        handlers_ = std::move(list);
    }

    template <class T>
    void Unsubscribe(T& target, void (T::*method)(Args...)) {
        if (!handlers_) return;
        for (std::size_t i = handlers_->size(); i-- > 0;) {
            const Handler& h = (*handlers_)[i];
            auto* m = std::any_cast<void (T::*)(Args...)>(&h.method);
            if (h.target.SameTarget(&target) && m && *m == method) {
                auto list = Writable();
                list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
                handlers_ = list->empty() ? nullptr : std::move(list);
                return;
            }
        }
    }

    void Invoke(const Args&... args) const {
        if (!handlers_) return;
        std::shared_ptr<const std::vector<Handler>> snapshot = handlers_;
        for (const Handler& h : *snapshot)
            if (h.target) h.call(args...);
    }

    bool empty() const { return !handlers_; }
    std::size_t count() const { return handlers_ ? handlers_->size() : 0; }
    void Clear() { handlers_ = nullptr; }

private:
    struct Handler {
        Ref<Object> target;
        std::any method;
        std::function<void(const Args&...)> call;
    };
    // Copy on write: a raise in progress keeps walking the list it started with.
    std::shared_ptr<std::vector<Handler>> Writable() const {
        return handlers_ ? std::make_shared<std::vector<Handler>>(*handlers_)
                         : std::make_shared<std::vector<Handler>>();
    }
    std::shared_ptr<std::vector<Handler>> handlers_;
};

// An authored, ordered list of bindings to operations of other objects, called in list order.
// The bindings are shared with a call in progress, so a binding that destroys the list's owner
// at once leaves the rest of the call walking a list that is still there.
template <class... Args>
class ResponseList {
public:
    template <class T>
    void Add(T& target, void (T::*method)(Args...)) {
        bindings_->push_back({Ref<Object>(&target), [&target, method](const Args&... args) {
                                  (target.*method)(args...);
                              }});
    }
    // A binding to any callable that lives as long as `owner`.
    void Add(Object& owner, std::function<void(const Args&...)> call) {
        bindings_->push_back({Ref<Object>(&owner), std::move(call)});
    }

    void Invoke(const Args&... args) const {
        std::shared_ptr<const std::vector<Binding>> bindings = bindings_;
        for (std::size_t i = 0; i < bindings->size(); ++i)
            if ((*bindings)[i].target) (*bindings)[i].call(args...);
    }

    std::size_t size() const { return bindings_->size(); }
    void Clear() { bindings_->clear(); }

private:
    struct Binding {
        Ref<Object> target;
        std::function<void(const Args&...)> call;
    };
    std::shared_ptr<std::vector<Binding>> bindings_ = std::make_shared<std::vector<Binding>>();
};

}  // namespace engine
