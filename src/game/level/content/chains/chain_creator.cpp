/*
 * Lays a chain from its record. ChainLayout works out how many links fit between two points and
 * how far they stretch, SpreadParts assigns the authored parts to them, and CreateChain takes the
 * pieces from the pool and joins them. Pieces and parts share one order: first end, links, last
 * end. The finished list goes to the Chain, which watches the pivot units from then on.
 */
#include "game/level/content/chains/chain_creator.h"

#include "engine/core/numbers.h"
#include "engine/physics/hinge_joint.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/loop/pools/object_pool_controller.h"

REGISTER_TYPE(ChainCreator);

namespace {

/// The share of a link's width that lies between its joints.
constexpr float JOINT_DISTANCE = 0.69f;
constexpr int PADLOCK_SORTING_GAIN = 1000;

/// One part for each piece, ends included.
std::vector<ChainPartData> SpreadParts(const ChainObjectData& chainData, int linkCount) {
    std::vector<ChainPartData> parts(linkCount + 2);
    for (const ChainPartData& part : chainData.chainPartDatas) {
        // A share of the length becomes a slot: with 10 links, 0.25 lands in slot 1 + 2 = 3. Slots
        // that nothing fills keep a default part, and when two parts meet in one slot the later
        // wins.
        if (part.along <= 0) {
            parts.front() = part;
        } else if (part.along >= 1) {
            parts.back() = part;
        } else {
            parts[1 + Numbers::FloorToInt(part.along * static_cast<float>(linkCount))] = part;
        }
    }
    return parts;
}

} // namespace

ChainLayout::ChainLayout(Vec2 first, Vec2 last, float linkWidth, float pivotOffset) {
    const Vec2 direction = Normalized(last - first);
    const float length = Distance(first + direction * pivotOffset, last);
    const float step = linkWidth * JOINT_DISTANCE;
    linkCount = std::max(Numbers::RoundToInt(length / step), 1);
    const auto links = static_cast<float>(linkCount);
    if (linkCount > 1) {
        // Spreads the rounding error over the links. With links 1 wide, no pivot offset and ends 7
        // apart, 7 / 0.69 rounds to 10; these cover 6.9, so each is scaled to 1.01.
        scale = 1 + (length - links * step) / (links * linkWidth);
    }
    start = first + direction * pivotOffset * scale;
    // Leaves room for one step, so that the far joint of the last link meets the last point. A
    // single link would divide by 0, hence the 1.
    spacing = (last - start - direction * step * scale) / std::max(links - 1, 1.0f);
}

void ChainCreator::Describe(Fields& fields) {
    fields.Required("chainPiecePrefab", chainPiecePrefab);
}

Ref<Chain> ChainCreator::CreateChain(const ChainObjectData& chainData, bool linkedToPadlock) {
    const Sprite& link = chainPiecePrefab.Template<ChainPiece>()->spriteRenderer->GetSprite();
    const Vec2 first = chainData.firstPosition;
    const Vec2 last = chainData.lastPosition;
    const ChainLayout layout(first, last, link.WorldSize().x, link.WorldSize().x * link.Pivot().x);
    const std::vector<ChainPartData> parts = SpreadParts(chainData, layout.linkCount);

    const Ref<Chain> chain = ObjectPoolController::Instance()->GetObject<Chain>(ObjectType::ChainParent);
    chain->node->SetName("Chain");
    chain->node->SetPosition(first);
    std::vector<Ref<ChainPiece>> pieces;
    const auto append = [&](const Ref<ChainPiece>& piece, Vec2 position, float scale) {
        piece->node->SetParent(chain);
        piece->node->SetPosition(position);
        piece->node->SetRotation(AngleOf(last - first));
        piece->node->SetLocalScale(scale);
        // The list has not grown yet, so its size is this piece's slot.
        piece->Initialize(parts[pieces.size()], chainData.chainType);
        if (!pieces.empty()) {
            pieces.back()->hinge->SetConnectedBody(piece->chainRigidbody);
        }
        pieces.push_back(piece);
    };
    append(chain->firstChain, first, 1);
    for (int index = 0; index < layout.linkCount; ++index) {
        append(CreateChainPiece(chainData.chainType, index + 1, linkedToPadlock),
               layout.start + layout.spacing * static_cast<float>(index), layout.scale);
    }
    append(chain->lastChain, last, 1);

    // A unit on the last end does not swing by itself.
    const Ref<HingeJoint> lastHinge = chain->lastChain->hinge;
    // Index 0 is the first end, so linkCount is the last link.
    lastHinge->SetConnectedBody(pieces[layout.linkCount]->chainRigidbody);
    lastHinge->SetLimits(0, 0);
    lastHinge->SetUseLimits(chain->lastChain->linkedUnit && !parts.back().isKinematic);

    // Comes before SetRigidbodyState, which reads it.
    chain->CacheLastPieceRigidbodyState(parts.back().isKinematic);
    chain->SetPieces(pieces);
    chain->SetFirstAndLastChainRendererState(chainData.chainType == ChainType::Dots);
    chain->SetRigidbodyState(true);
    return chain;
}

Ref<ChainPiece> ChainCreator::CreateChainPiece(ChainType chainType, int index, bool linkedToPadlock) {
    const auto piece = ObjectPoolController::Instance()->GetObject<ChainPiece>(PoolsOf(chainType).piece);
    // Default links count down from 999 across chains until Reset, so later ones get lower orders.
    // With a padlock, 999 becomes 1999.
    const int order = chainType == ChainType::Default ? chainPieceSortingIndex : index;
    piece->spriteRenderer->SetSortingOrder(order + (linkedToPadlock ? PADLOCK_SORTING_GAIN : 0));
    --chainPieceSortingIndex;
    return piece;
}
