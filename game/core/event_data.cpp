/*
 * Keeps an entry's identity slot, a shared pointer to a pointer, aimed at the entry as it moves
 * and emptied when it dies. Copying leaves both sides' slots alone, while moving hands the slot
 * over and aims it at the new address.
 */
#include "game/core/event_data.hpp"

EventData::EventData(const EventData& other)
    : name(other.name), gameEvent(other.gameEvent), response(other.response) {}

EventData::EventData(EventData&& other) noexcept
    : name(std::move(other.name)),
      gameEvent(std::move(other.gameEvent)),
      response(std::move(other.response)),
      self_(std::move(other.self_)) {
    if (self_) *self_ = this;
}

EventData& EventData::operator=(const EventData& other) {
    name = other.name;
    gameEvent = other.gameEvent;
    response = other.response;
    return *this;
}

EventData& EventData::operator=(EventData&& other) noexcept {
    if (this == &other) return *this;
    name = std::move(other.name);
    gameEvent = std::move(other.gameEvent);
    response = std::move(other.response);
    // Empties the overwritten entry's slot for any event still holding it. This must come before
    // the incoming slot is taken, or that one would be emptied instead.
    Release();
    self_ = std::move(other.self_);
    if (self_) *self_ = this;
    return *this;
}

EventData::~EventData() {
    Release();
}

const EventData::Slot& EventData::identity() {
    if (!self_) self_ = std::make_shared<EventData*>(this);
    return self_;
}

void EventData::Release() {
    if (self_) *self_ = nullptr;
    self_.reset();
}
