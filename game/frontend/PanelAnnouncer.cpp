/*
 * Writes one transcript record, named after its object, per enable.
 */
#include "game/frontend/PanelAnnouncer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

void PanelAnnouncer::OnEnable() { engine().transcript().record("panel", {{"name", gameObject().name()}}); }
