#pragma once

// Everything of the engine layer in one include (math included).

#include "platform/math/Math.h"

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Console.h"
#include "platform/Engine.h"
#include "platform/Errors.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/Light.h"
#include "platform/Material.h"
#include "platform/MaterialPropertyBlock.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Operations.h"
#include "platform/Random.h"
#include "platform/Ref.h"
#include "platform/Renderer.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/SceneRegistry.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Time.h"
#include "platform/Transform.h"
