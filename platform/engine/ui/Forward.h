#pragma once

// The engine UI's types that other packages name without needing their definition (a pointer, a
// reference, a declared parameter): included instead of declaring them by hand in each file.

namespace Engine::UI {
class Button;
class Canvas;
class CanvasGroup;
class FontAsset;
class Graphic;
class GraphicRaycaster;
class GridLayoutGroup;
class HorizontalOrVerticalLayoutGroup;
class Image;
class InputField;
class RawImage;
class RectMask2D;
class RectTransform;
class RichTextLabel;
class ScrollRect;
class Selectable;
class SpriteAsset;
class Text;
class TouchScreenKeyboard;
class Toggle;
class VertexHelper;
class VerticalLayoutGroup;
} // namespace Engine::UI
