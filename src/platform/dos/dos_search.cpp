/*
 * Gives each search its own heap-held State, and does so here because creating one needs the
 * complete type.
 */
#include "platform/dos/search_state.h"

namespace vqx {

DosSearch::DosSearch() : state_(std::make_unique<State>()) {}
DosSearch::~DosSearch() = default;
DosSearch::DosSearch(DosSearch&&) noexcept = default;
DosSearch& DosSearch::operator=(DosSearch&&) noexcept = default;

void DosSearch::reset() { state_ = std::make_unique<State>(); }

}  // namespace vqx
